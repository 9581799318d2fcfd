#pragma once
// Makes a skin object of the kind a skins-document tag names.
class CZySkinBase;

// A new skin with its defaults for "imglst", "imgframe", "button", "imghorzex",
// "gradation", "png", "jpg", "skinpng" or "skinjpg" (exact comparison); null otherwise.
CZySkinBase* CreateSkinByTag(const char* tag);
