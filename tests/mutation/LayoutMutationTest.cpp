// Layouts come from the skin DLL, a file a user can replace: mutated layouts go through
// the dialog view's loader, the element tree, layout and painting.
#include <gtest/gtest.h>

#include "MutationDialog.h"
#include "MutationFixtures.h"
#include "support/ChildProcess.h"

namespace {

// Resource ids of the shell's dialog layouts and of its window header element.
const UINT kMainLayout = 100, kQuitGuideLayout = 105, kHeaderElement = 62000;

// The header element inside a layer, as the common header places it.
std::string HeaderLayout() {
    std::string header = mutation::ShellDocument(kHeaderElement);
    const size_t declaration = header.find("?>");
    if (header.compare(0, 5, "<?xml") == 0 && declaration != std::string::npos) header.erase(0, declaration + 2);
    return "<layer width=\"930\" height=\"64\"><header width=\"full\" height=\"full\">" + header + "</header></layer>";
}

}  // namespace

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
