#pragma once
// Runs a test body on a thread of its own that sits on a desktop of its own, so the
// activation and foreground state its windows see is theirs alone. Under Wine every
// program of one prefix shares the default desktop's foreground: a test program that
// shows a window elsewhere takes it, and windows that react to losing activation (popup
// menus) would then see a real deactivation in the middle of a test.
#include <functional>

// False when the desktop or the thread could not be made (the body did not run).
bool RunOnPrivateDesktop(const std::function<void()>& body);
