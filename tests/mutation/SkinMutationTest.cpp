// Skins, styles, strings and colour sets come from the skin DLL too. A mutated document
// is loaded ahead of the shell's own (as the skin DLL's is), every skin it names is drawn
// in every way, and the shell's layouts that refer to them are painted; then the
// shell's own documents are loaded again.
#include <gtest/gtest.h>

#include <regex>

#include "MutationDialog.h"
#include "MutationFixtures.h"
#include "support/ChildProcess.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyColorTable.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStylePool.h"

namespace {

const UINT kMainLayout = 100, kQuitGuideLayout = 105, kSkins = 60000, kStyles = 60001, kStrings = 60002;

void DrawSkin(CZySkinBase* skin, HDC dc) {
    const SIZE size = skin->GetSkinSize();
    (void)size;
    const RECT rects[] = {{0, 0, 40, 30}, {5, 5, 5, 5}, {10, 10, 2, 3}, {-20, -20, 900, 600}, {0, 0, 1, 1}};
    for (const RECT& r : rects)
        for (int state : {0, 1, 3, -1, 1000}) {
            skin->Draw(dc, r.left, r.top, r.right, r.bottom, state);
            skin->DrawEx(dc, r.left, r.top, r.right, r.bottom, state, state == 1, 128);
            skin->DrawNineGrid(dc, state, r, 3, 3, 3, 3, 200);
        }
    skin->TileRect(dc, RECT{0, 0, 100, 100});
    skin->DrawMirrored(dc, 0, 0, 50, 50);
    skin->DrawGray(dc, RECT{0, 0, 30, 30}, RECT{0, 0, size.cx, size.cy});
}

// Loads the documents ahead of the shell's own, draws the named skins, paints the layouts.
void RunSkinDocument(const std::string& input, const std::vector<std::string>& layouts, PixelCanvas& canvas) {
    const std::vector<CStringA> documents = {CStringA(input.c_str())};
    std::vector<CStringA> skins = documents, styles = documents, strings = documents;
    skins.push_back(mutation::ShellDocument(kSkins).c_str());
    styles.push_back(mutation::ShellDocument(kStyles).c_str());
    strings.push_back(mutation::ShellDocument(kStrings).c_str());
    ZyString::Instance().LoadStringsFromDocuments(strings);
    ZyColorTable::Instance().LoadColorsFromDocuments(documents, 1);
    ZySkinTable::Instance().LoadSkinsFromDocuments(skins);
    ZyStylePool::Instance().LoadStylesFromDocuments(styles);

    static const std::regex kName("name=\"([^\"]{0,64})\"");
    for (std::sregex_iterator it(input.begin(), input.end(), kName), end; it != end; ++it)
        if (CZySkinBase* skin = ZySkinTable::Instance().GetSkin((*it)[1].str().c_str())) DrawSkin(skin, canvas.Dc());
    for (const std::string& layout : layouts) RunLayoutText(layout, canvas);

    ZyString::Instance().LoadStringsXml();
    ReloadSkinResources();
}

}  // namespace

QV_CHILD(mutation_skins) {
    if (!mutation::LoadShellUiResources()) return 10;
    const std::vector<std::string> layouts = {mutation::ShellDocument(kMainLayout),
                                              mutation::ShellDocument(kQuitGuideLayout)};
    MutationTarget target;
    target.name = "skins";
    target.seeds = {mutation::ShellDocument(kSkins), mutation::ShellDocument(kStyles), mutation::ShellDocument(kStrings)};
    for (const std::string& file : mutation::CorpusFiles("skins")) target.seeds.push_back(file);
    target.dictionary = mutation::LayoutDictionary();
    target.dictionary[0] = "<s>";  // nesting inside documents whose children are flat lists
    PixelCanvas canvas(960, 640);
    target.run = [&canvas, &layouts](const std::string& input) { RunSkinDocument(input, layouts, canvas); };
    target.pooledGdiObjects = &mutation::PooledFonts;
    return mutation::RunTarget(target);
}

TEST(SkinMutation, MutatedSkinStyleStringAndColourDocumentsWithoutCrashHangOrLeak) {
    mutation::ExpectChildPasses("mutation_skins");
}
