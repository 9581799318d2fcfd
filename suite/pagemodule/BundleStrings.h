#pragma once
// Reads the string items out of a bundle's serialised form (the byte form every bundle
// implementation shares), so the stand-in can record what a command carried without
// knowing the shell's bundle class.
#include <string>
#include <utility>
#include <vector>

class BundleStrings {
public:
    using Item = std::pair<std::wstring, std::wstring>;

    // Items in the order of the form; an unreadable form gives what was read before it.
    static std::vector<Item> Parse(const unsigned char* bytes, size_t size);
};
