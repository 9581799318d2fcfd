#pragma once
// What the mutation targets share: the shell's own UI resources as the program loads
// them, its documents as seeds, the corpus of extra seeds and regression inputs, the
// tokens of the documents' language, and the child that runs one target.
#include <windows.h>

#include <string>
#include <vector>

#include "MutationDriver.h"

namespace mutation {

// GDI+, the built program as the resource module, its strings, colours, skins and styles.
bool LoadShellUiResources();
// The program's XML resource of the id ("" when missing).
std::string ShellDocument(UINT id);
// The files of the target's corpus folder, copied into the build's program folder.
std::vector<std::string> CorpusFiles(const std::string& target);
// Where inputs that crash, hang or leak are saved: the first argument a target's child
// gets, else a folder beside the test program.
std::wstring ArtifactDir();

// Tokens of the layout and skin language: tags, attributes, values of every kind.
std::vector<std::string> LayoutDictionary();
std::vector<std::string> RichTextDictionary();

// Drops the image pools that documents fill and loads the skins again, as a change of
// look does.
void DropImageCaches();
// The fonts the process's pool holds (each one GDI object).
int PooledFonts();

// Runs the target in this process and answers the child's exit code: 0 when no input
// crashed, hung or leaked.
int RunTarget(const MutationTarget& target);
// A child body's run as a test: the child running `name` ended with 0.
void ExpectChildPasses(const std::string& name);

}  // namespace mutation
