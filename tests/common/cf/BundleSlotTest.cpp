// A DLL built apart from the bundle's header calls every operation of a bundle made
// here, as page modules do: a mistake in the order of the operations fails it.
#include <gtest/gtest.h>

#include "cf/KBundle.h"
#include "support/ProgramFolder.h"

using cf::KBundle;

TEST(BundleSlots, ADllCallsEveryOperationInItsDocumentedSlot) {
    HMODULE dll = LoadLibraryW((ProgramFolder::BuildFolder() + L"\\bundle_slot_test.dll").c_str());
    ASSERT_NE(nullptr, dll);
    typedef int (*Exercise)(void*, void*, void*);
    Exercise exercise = reinterpret_cast<Exercise>(GetProcAddress(dll, "ExerciseBundle"));
    ASSERT_NE(nullptr, exercise);

    KBundle work, target;
    target.SetInt(L"t", 1);
    KBundle* disposable = new KBundle;  // released by the DLL
    // The DLL sees only the interface, as a page module does.
    EXPECT_EQ(0, exercise(static_cast<cf::IBundle*>(&work), static_cast<cf::IBundle*>(&target),
                          static_cast<cf::IBundle*>(disposable)));

    EXPECT_FALSE(work.HasKey(L"i"));
    EXPECT_EQ(2.5, work.GetDouble(L"d", 0));
    EXPECT_STREQ(L"text", work.GetString(L"s", nullptr));
    EXPECT_EQ(1, work.GetBundle(L"n")->GetInt(L"t", 0));
    EXPECT_STREQ(L"text", target.GetString(L"s", nullptr));
    EXPECT_EQ(1LL << 40, target.GetInt64(L"l", 0));
    FreeLibrary(dll);
}
