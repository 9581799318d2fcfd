// The machine-wide names: exact unless a test gives itself a suffix (test builds only),
// and a suffix that is not plain letters, digits or "_" is ignored.
#include <gtest/gtest.h>
#include <windows.h>

#include "brennic/InstanceNames.h"

TEST(InstanceNamesTest, ExactNamesAndTestSuffix) {
    const CString mutex(L"Global\\ravelin_{C5BC2D4A-0A7C-4C98-B232-CBAD08A6FE0F}");
    const CString cls(L"wndclassname_ravelin_{3F6E91B5-5D96-424B-860F-C6DD2B709AEC}");
    SetEnvironmentVariableW(L"QV_TEST_INSTANCE_SUFFIX", nullptr);
    EXPECT_EQ(mutex, InstanceMutexName());
    EXPECT_EQ(cls, InstanceWindowClassName());

    SetEnvironmentVariableW(L"QV_TEST_INSTANCE_SUFFIX", L"t12_3");
    EXPECT_EQ(mutex + L"_t12_3", InstanceMutexName());
    EXPECT_EQ(cls + L"_t12_3", InstanceWindowClassName());

    SetEnvironmentVariableW(L"QV_TEST_INSTANCE_SUFFIX", L"..\\x");
    EXPECT_EQ(mutex, InstanceMutexName());
    SetEnvironmentVariableW(L"QV_TEST_INSTANCE_SUFFIX", nullptr);
}
