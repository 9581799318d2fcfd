/*
 * Turns settings text and a DPI into a scale factor, and lengths into scaled lengths, without
 * keeping state. Rates parsed by ParseRates are the lists ChooseFactor and ChooseImageRate select
 * from. Lengths are computed in whole ten-thousandths from RateUnits, so the float and the double
 * of one listed rate give the same result.
 */
#include "zywin/core/DpiScaleRules.h"

#include <cmath>
#include <cwchar>

std::vector<double> DpiScaleRules::ParseRates(const std::wstring& text) {
    std::vector<double> rates;
    size_t start = 0;
    // Without a further bar, start becomes size + 1, which ends the loop; a trailing bar costs one
    // more round with an empty piece.
    while (start <= text.size()) {
        size_t bar = text.find(L'|', start);
        if (bar == std::wstring::npos) bar = text.size();
        if (bar > start) {
            std::wstring piece = text.substr(start, bar - start);
            rates.push_back(std::wcstod(piece.c_str(), nullptr));
        }
        start = bar + 1;
    }
    return rates;
}

bool DpiScaleRules::IsEnabled(int switchValue, int mode, int debug, const User32Support& user32) {
    // Debug wins even over a switch of 0 or missing functions.
    if (debug != 0) return true;
    if (switchValue == 0) return false;
    if (!user32.setProcessContext && !user32.setProcessAware && !user32.setThreadContext) return false;
    if (mode == 1) return user32.setProcessContext || user32.setProcessAware;
    if (mode == 2) return user32.setThreadContext;
    return false;
}

double DpiScaleRules::ChooseFactor(unsigned int dpi, const std::vector<double>& rates) {
    const double ratio = dpi / 96.0;
    // Scans from the end, so the list has to be in ascending order for the largest fitting rate:
    // 120 DPI is 1.25, which passes over 1.5 and takes 1.2 from {1.0, 1.2, 1.5}.
    for (size_t i = rates.size(); i-- > 0;) {
        if (rates[i] <= ratio) return rates[i] < 1.0 ? 1.0 : rates[i];
    }
    return 1.0;
}

int DpiScaleRules::ScaleLength(int length, float factor, bool enabled) {
    if (!enabled) return length;
    // C++ division truncates toward zero, as the conversion of the product did.
    return static_cast<int>(static_cast<long long>(length) * RateUnits(factor) / kRateUnits);
}

int DpiScaleRules::UnscaleLength(int length, float factor) {
    const long long units = RateUnits(factor);
    // A rate that rounds to 0 units would divide by zero below.
    if (units <= 0) return length;
    return static_cast<int>(static_cast<long long>(length) * kRateUnits / units);
}

long long DpiScaleRules::RateUnits(double rate) { return std::llround(rate * static_cast<double>(kRateUnits)); }

unsigned DpiScaleRules::SideAtRate(unsigned side, double rate, bool up) {
    const long long units = RateUnits(rate);
    if (units <= 0) return 0;
    const unsigned long long product = static_cast<unsigned long long>(side) * static_cast<unsigned long long>(units);
    const unsigned long long whole = static_cast<unsigned long long>(kRateUnits);
    // Adding 9999 before the division rounds up: 5 at 1.25 is 62500, giving 6, or 72499, giving 7;
    // exact products stay as they are.
    return static_cast<unsigned>((product + (up ? whole - 1 : 0)) / whole);
}

std::wstring DpiScaleRules::RateText(double rate) {
    const long long units = RateUnits(rate);
    const unsigned long long magnitude = static_cast<unsigned long long>(units < 0 ? -units : units);
    // Adding 10000 keeps leading zeros: 1.05 leaves 500, which becomes "10500", then "0500" and
    // finally "05".
    std::wstring fraction = std::to_wstring(magnitude % kRateUnits + kRateUnits).substr(1);  // four digits
    while (fraction.size() > 1 && fraction.back() == L'0') fraction.pop_back();
    return (units < 0 ? L"-" : L"") + std::to_wstring(magnitude / kRateUnits) + L"." + fraction;
}

std::wstring DpiScaleRules::ExeBaseName(const std::wstring& exePath) {
    std::wstring path = exePath;
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    size_t slash = path.rfind(L'\\');
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

bool DpiScaleRules::IsSupportedProcess(const std::wstring& baseName, const std::wstring& list) {
    // An empty name would be found at position 0 of any list.
    if (baseName.empty()) return false;
    return list.find(baseName) != std::wstring::npos;
}

bool DpiScaleRules::ChooseImageRate(double factor, const std::vector<double>& rates,
                                    const std::function<bool(double)>& exists, double* chosen) {
    if (factor == 1.0) return false;
    if (exists(factor)) {
        *chosen = factor;
        return true;
    }
    bool found = false;
    double best = 0.0;
    double bestDistance = 0.0;
    for (double rate : rates) {
        if (rate == factor || rate <= 1.0) continue;
        if (!exists(rate)) continue;
        const double distance = std::fabs(rate - factor);
        // On equal distance the larger rate wins: at 1.5, 1.75 is taken over 1.25.
        if (!found || distance < bestDistance || (distance == bestDistance && rate > best)) {
            found = true;
            best = rate;
            bestDistance = distance;
        }
    }
    // A file farther off than the unscaled image is refused: at 1.2 a lone 1.5 file is 0.3 away
    // against 0.2.
    if (!found || bestDistance > std::fabs(factor - 1.0)) return false;
    *chosen = best;
    return true;
}
