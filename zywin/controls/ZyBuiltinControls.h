#pragma once
// The controls of this library that every dialog builds by tag. They are put into the
// dialogs' tag factory from here because the core library, which holds the factory,
// lies below this one.
#include <string>
#include <vector>

class ZyBuiltinControls {
public:
    // Adds them once; later calls do nothing. Runs by itself when the binary starts.
    static void Register();
    // The tags this library adds, in table order.
    static std::vector<std::string> Tags();

private:
    ZyBuiltinControls() = delete;
};
