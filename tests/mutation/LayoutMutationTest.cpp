// Layouts come from the skin DLL, a file a user can replace: mutated layouts go through
// the dialog view's loader, the element tree, layout and painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "MutationDialog.h"
#include "MutationFixtures.h"
#include "support/ChildProcess.h"

namespace {

// Resource ids of the shell's dialog layouts and of its window header element.
const UINT kMainLayout = 100, kQuitGuideLayout = 105, kHeaderElement = 62000;

// Processor time the largest window may take from loading its layout to its destruction, in
// the quickest of a few tries: a machine whose cores are all busy elsewhere stretches one try
// past its quiet time, but hardly every try. Unbounded, the window took about a second.
const ULONGLONG kLargestWindowCpuMs = 750;
const int kLargestWindowTries = 3;

// The header element inside a layer, as the common header places it.
std::string HeaderLayout() {
    std::string header = mutation::ShellDocument(kHeaderElement);
    const size_t declaration = header.find("?>");
    if (header.compare(0, 5, "<?xml") == 0 && declaration != std::string::npos) header.erase(0, declaration + 2);
    return "<layer width=\"930\" height=\"64\"><header width=\"full\" height=\"full\">" + header + "</header></layer>";
}

// Processor time this thread has used, in ms.
ULONGLONG ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) { return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000; };
    return ms(kernel) + ms(user);
}

}  // namespace

QV_CHILD(mutation_largest_window) {
    if (!mutation::LoadShellUiResources()) return 10;
    const std::vector<std::string> inputs = mutation::CorpusFiles("layout");
    std::string input;
    for (const std::string& file : inputs)
        if (file.find("linecolor=\"CBC</<dlg><dlg>") != std::string::npos) input = file;
    if (input.empty()) return 11;
    PixelCanvas canvas(960, 640);
    ULONGLONG used = ~0ull;
    for (int i = 0; i < kLargestWindowTries && used > kLargestWindowCpuMs; ++i) {
        const ULONGLONG start = ThreadCpuMs();
        RunLayoutText(input, canvas);
        used = std::min(used, ThreadCpuMs() - start);
        printf("largest window: loaded, painted, hovered and clicked in %llu ms of processor time\n",
               ThreadCpuMs() - start);
    }
    return used <= kLargestWindowCpuMs ? 0 : 12;
}

// The largest window the layout bound allows, with nested full-size panels and a rounded
// button nearly as wide, costs a broken skin no more than a moment of the UI thread.
TEST(LayoutMutation, TheLargestWindowLoadsPaintsAndTakesTheMouseInAMoment) {
    EXPECT_EQ(0, ChildProcess::Run("mutation_largest_window", {}, 120000));
}

QV_CHILD(mutation_layout) {
    if (!mutation::LoadShellUiResources()) return 10;
    MutationTarget target;
    target.name = "layout";
    target.seeds = {mutation::ShellDocument(kMainLayout), mutation::ShellDocument(kQuitGuideLayout),
                    HeaderLayout()};
    for (const std::string& file : mutation::CorpusFiles("layout")) target.seeds.push_back(file);
    target.dictionary = mutation::LayoutDictionary();
    PixelCanvas canvas(960, 640);
    target.run = [&canvas](const std::string& input) { RunLayoutText(input, canvas); };
    target.pooledGdiObjects = &mutation::PooledFonts;
    target.dropCaches = &mutation::DropImageCaches;
    return mutation::RunTarget(target);
}

TEST(LayoutMutation, MutatedLayoutsLoadAndPaintWithoutCrashHangOrLeak) {
    mutation::ExpectChildPasses("mutation_layout");
}
