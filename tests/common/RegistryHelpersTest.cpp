// Registry reads, against real values in a private key of the test, and the installation
// path read in child processes whose HKLM is redirected to such a key.
#include <gtest/gtest.h>

#include <string>

#include "CStringA.h"
#include "KRegKey.h"
#include "RegistryHelpers.h"
#include "support/ChildProcess.h"

namespace {

// A private key under HKCU for one test process, removed with its contents at the end.
class PrivateKey {
public:
    explicit PrivateKey(const wchar_t* purpose) {
        path_ = L"Software\\quorvex-tests\\" + std::wstring(purpose) + L"-" + std::to_wstring(GetCurrentProcessId());
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    }
    ~PrivateKey() {
        if (key_) RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        // The shared parent goes once the last test process is done with it.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\quorvex-tests");
    }
    PrivateKey(const PrivateKey&) = delete;
    PrivateKey& operator=(const PrivateKey&) = delete;

    HKEY Key() const { return key_; }
    const std::wstring& Path() const { return path_; }

    // Bytes as given, so a value may be stored without its terminating zero.
    bool Set(const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data, DWORD bytes) const {
        HKEY sub = nullptr;
        if (RegCreateKeyExW(key_, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr) != ERROR_SUCCESS)
            return false;
        const bool ok = RegSetValueExW(sub, name, 0, type, static_cast<const BYTE*>(data), bytes) == ERROR_SUCCESS;
        RegCloseKey(sub);
        return ok;
    }
    bool SetString(const wchar_t* subKey, const wchar_t* name, const wchar_t* text, DWORD type = REG_SZ) const {
        return Set(subKey, name, type, text, static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }

private:
    std::wstring path_;
    HKEY key_ = nullptr;
};

class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, key_.Key());
        const DWORD number = 5;
        ASSERT_TRUE(key_.SetString(L"k", L"sz", L"C:\\Suite"));
        ASSERT_TRUE(key_.SetString(L"k", L"expand", L"%SystemRoot%\\x", REG_EXPAND_SZ));
        ASSERT_TRUE(key_.Set(L"k", L"dword", REG_DWORD, &number, sizeof(number)));
        ASSERT_TRUE(key_.Set(L"k", L"unterminated", REG_SZ, L"abcd", 4 * sizeof(wchar_t)));
        ASSERT_TRUE(key_.SetString(L"k", L"", L"default value"));
        sub_ = key_.Path() + L"\\k";
    }

    PrivateKey key_{L"registry"};
    std::wstring sub_;
};

}  // namespace

TEST_F(RegistryTest, ReadRegStringReadsOnlyStringValues) {
    const struct {
        const wchar_t* name;
        bool ok;
        const wchar_t* value;
    } cases[] = {
        {L"sz", true, L"C:\\Suite"},
        {L"expand", true, L"%SystemRoot%\\x"},  // not expanded
        {L"unterminated", true, L"abcd"},
        {L"", true, L"default value"},
        {L"dword", false, L""},
        {L"missing", false, L""},
    };
    for (const auto& c : cases) {
        CString value;
        EXPECT_EQ(c.ok, ReadRegString(HKEY_CURRENT_USER, sub_.c_str(), c.name, value)) << CStringA(c.name).GetString();
        if (c.ok) {
            EXPECT_EQ(CString(c.value), value) << CStringA(c.name).GetString();
        }
    }
    CString value;
    EXPECT_FALSE(ReadRegString(HKEY_CURRENT_USER, (sub_ + L"\\none").c_str(), L"sz", value));
}

TEST_F(RegistryTest, KeyHolderOpensClosesAndForgetsAFailedOpen) {
    KRegKey key;
    CString value;
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.QueryStringValue(L"sz", value));

    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, sub_.c_str()));
    EXPECT_TRUE(key.QueryStringValue(L"sz", value));
    EXPECT_EQ(CString(L"C:\\Suite"), value);

    // A failed open closes the key it held and holds none.
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, (sub_ + L"\\none").c_str()));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.QueryStringValue(L"sz", value));

    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, sub_.c_str()));
    key.Close();
    EXPECT_EQ(nullptr, key.Handle());
    key.Close();
}

namespace {

// Values of "installpath" and what GetInstallPath makes of them.
struct InstallCase {
    const wchar_t* value;  // null: no value
    DWORD type;
    bool ok;
    const wchar_t* path;
};

const InstallCase kInstallCases[] = {
    {nullptr, REG_SZ, false, L""},
    {L"C:\\Suite", REG_SZ, true, L"C:\\Suite\\"},
    {L"C:\\Suite\\", REG_SZ, true, L"C:\\Suite\\"},
    {L"C:/Suite/", REG_SZ, true, L"C:/Suite/"},
    {L"\\\\server\\share\\Suite", REG_SZ, true, L"\\\\server\\share\\Suite\\"},
    // An empty or non-absolute value is no installation path: DLLs loaded from it would
    // be found through the search order.
    {L"", REG_SZ, false, L""},
    {L"Suite", REG_SZ, false, L""},
    {L"Suite\\bin\\", REG_SZ, false, L""},
    {L"\\Suite", REG_SZ, false, L""},
    {L"C:Suite", REG_SZ, false, L""},
    {L"%ProgramFiles%\\Suite", REG_EXPAND_SZ, false, L""},
    {L"C:\\Suite", REG_EXPAND_SZ, true, L"C:\\Suite\\"},
    {L"C:\\Suite", REG_BINARY, false, L""},
};

}  // namespace

// Redirects this process's HKLM to a private key, stores the case's value and checks
// GetInstallPath. 0 when it answered as the table says.
QV_CHILD(install_path) {
    const InstallCase& c = kInstallCases[_wtoi(ChildProcess::Args().at(0).c_str())];
    PrivateKey machine(L"hklm");
    if (!machine.Key()) return 10;
    if (c.value && !machine.SetString(kInstallPathKey, kInstallPathValue, c.value, c.type)) return 11;
    if (!c.value && !machine.SetString(kInstallPathKey, L"other", L"C:\\Suite")) return 11;
    if (RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine.Key()) != ERROR_SUCCESS) return 12;
    CString path = L"stale";
    const bool ok = GetInstallPath(path);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    if (ok != c.ok) return 1;
    if (path != c.path) return 2;
    return 0;
}

TEST(GetInstallPathTest, ValuesOfTheInstallationKey) {
    for (size_t i = 0; i < sizeof(kInstallCases) / sizeof(kInstallCases[0]); ++i) {
        const InstallCase& c = kInstallCases[i];
        EXPECT_EQ(0, ChildProcess::Run("install_path", {std::to_wstring(i)}))
            << "value " << (c.value ? CStringA(c.value).GetString() : "(none)") << " type " << c.type
            << " (1: wrong answer, 2: wrong path)";
    }
}
