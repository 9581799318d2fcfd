// Rich-text markups: the titles of recommended entries come from a configuration file,
// and layouts carry markups. Each mutated markup goes into a "richtext", a "richtextex"
// and a "richtext2" element of one dialog, which is painted and clicked.
#include <gtest/gtest.h>

#include "MutationDialog.h"
#include "MutationFixtures.h"
#include "support/ChildProcess.h"

namespace {

const char kLayout[] =
    "<layer width=\"420\" height=\"240\" noborder=\"1\"><body>"
    "<richtext id=\"41\" pos=\"10,10,410,70\" class=\"sub_title_richtext_class\"/>"
    "<richtextex id=\"42\" pos=\"10,80,410,150\"/>"
    "<richtext2 id=\"43\" pos=\"10,160,-10,-10\" class=\"sub_title_richtext_class\"/>"
    "</body></layer>";

// The shell's own markups: the quit guide's titles and the string table's format.
const char* const kSeeds[] = {
    "<text class=\"sub_title_richtext_class\">电脑里还有垃圾文件没有清理，</text><break/>"
    "<text class=\"sub_title_richtext_class\">清理后可以腾出更多磁盘空间</text>",
    "<text class=\"sub_title_richtext_class\">还有垃圾文件没有清理</text>",
    "<font color=\"#24CB99\">%s</font>",
    "go <a id=\"7\">there</a> or <b>bold <i>both</i></b><br/><s size=\"2\">big</s> <g align=\"center\">mid</g>",
    "<img src=\"3001\"/>text<offset length=\"12\"/><a id=\"3\" hover_color=\"FF0000\">link</a>",
};

}  // namespace

QV_CHILD(mutation_richtext) {
    if (!mutation::LoadShellUiResources()) return 10;
    MutationDialog dialog;
    if (!dialog.LoadLayoutXml(kLayout) || !dialog.Create(MutationOwner())) return 11;
    MutationTarget target;
    target.name = "richtext";
    for (const char* seed : kSeeds) target.seeds.push_back(seed);
    for (const std::string& file : mutation::CorpusFiles("richtext")) target.seeds.push_back(file);
    target.dictionary = mutation::RichTextDictionary();
    target.dictionary.insert(target.dictionary.begin(), "<b>");
    PixelCanvas canvas(420, 240);
    target.run = [&dialog, &canvas](const std::string& input) {
        for (int id : {41, 42, 43}) dialog.SetItemRichTextUtf8(id, input.c_str());
        dialog.Exercise(canvas);
        ::SetWindowPos(dialog.m_hWnd, nullptr, 0, 0, 420, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    target.pooledGdiObjects = &mutation::PooledFonts;
    target.dropCaches = &mutation::DropImageCaches;
    const int code = mutation::RunTarget(target);
    dialog.DestroyWindow();
    return code;
}

TEST(RichTextMutation, MutatedMarkupsLoadPaintAndClickWithoutCrashHangOrLeak) {
    mutation::ExpectChildPasses("mutation_richtext");
}
