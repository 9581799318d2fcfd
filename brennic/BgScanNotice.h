#pragma once
// Tells the suite's background scanner that the foreground's working state changed
// (it reads the state file for the state). Nothing happens when the scanner's window
// does not exist. May block for up to 5 s (or the time given) while the scanner answers.
void NotifyBgScanAction(unsigned int timeoutMs = 5000);
