#pragma once
// Start-up of the UI resources: the skin DLL becomes the resource module, then the
// strings, colour sets, skins and styles are loaded (ReloadSkinResources again after a
// change of look).

// False when the skin provider cannot be set up; GetLastError then holds the cause and
// the program cannot show its windows.
bool InitSkinResources();
// Colour level, emptied image caches, colour sets, skins, styles; the style loader's answer.
bool ReloadSkinResources();
