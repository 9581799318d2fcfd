#pragma once
// Failures of the moment (a file held by another program, no memory, a bitmap or a copy
// the system did not give), kept by the key of the image that failed: the one rule of how
// such a failure is asked again and logged. A key that failed is asked again at most once
// a paint pass (ZyPaintPass), so the later elements of the pass see that attempt's
// outcome; outside any pass every use asks again. Its first failure is logged, the
// following ones are not until it is had. What can never succeed is no failure of the
// moment: its owner remembers it as final.
#include <cstddef>
#include <string>
#include <unordered_map>

class ZyRetryMemo {
public:
    // Keys kept at most; past it the memory starts again (the skins name a few dozen
    // images, so this bounds only a runaway).
    static constexpr size_t kMaxKeys = 256;

    // Whether the key may be asked now: it did not fail for the moment, or not in this pass.
    bool MayAsk(const std::wstring& key) const;
    // The key failed for the moment in this attempt. `line` is logged (a warning) when this
    // is its first failure since it was last had or forgotten.
    void Failed(const std::wstring& key, const std::wstring& line);
    // The key was had, or failed for good: its next failure of the moment is a first one.
    void Forget(const std::wstring& key);
    void Clear();
    size_t Count() const { return failed_.size(); }

private:
    // The paint pass of each failing key's last attempt (0: outside any pass).
    std::unordered_map<std::wstring, unsigned long> failed_;
};
