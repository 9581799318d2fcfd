#include "brennic/modules/ModuleCode.h"

#include <cstring>

#include "Log.h"

namespace {

// A thread's stack is never larger than this; a frame farther from the base than that is
// not on the stack the thread's information block describes (a fiber's, say).
const uintptr_t kLargestStack = 256u * 1024u * 1024u;

const IMAGE_NT_HEADERS* NtHeaders(const BYTE* image) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0 || dos->e_lfanew > 4096) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    return nt->Signature == IMAGE_NT_SIGNATURE ? nt : nullptr;
}

// The calling thread's information block: its first member describes the thread's stack.
const NT_TIB* ThreadInformationBlock() {
    void* block = nullptr;
#if defined(__x86_64__)
    __asm__("movq %%gs:0x30, %0" : "=r"(block));
#else
    __asm__("movl %%fs:0x18, %0" : "=r"(block));
#endif
    return static_cast<const NT_TIB*>(block);
}

// The length of an indirect call (FF /2) from its opcode byte, given its ModRM and the byte
// after it (the SIB byte when there is one); 0 when the ModRM is not that of such a call.
int IndirectCallLength(BYTE modrm, BYTE sib) {
    if (((modrm >> 3) & 7) != 2) return 0;
    const int mod = modrm >> 6, rm = modrm & 7;
    if (mod == 3) return 2;
    if (mod == 1) return rm == 4 ? 4 : 3;
    if (mod == 2) return rm == 4 ? 7 : 6;
    if (rm == 5) return 6;
    if (rm == 4) return (sib & 7) == 5 ? 7 : 3;
    return 2;
}

}  // namespace

ModuleCode::ModuleCode(HMODULE module) {
    if (!module) return;
    const BYTE* image = reinterpret_cast<const BYTE*>(module);
    const IMAGE_NT_HEADERS* nt = NtHeaders(image);
    if (!nt) {
        LOG_WARNING << L"ModuleCode: no image headers at the module's address";
        return;
    }
    AddSections(image, nt);
    // An image without a section marked executable still runs code from somewhere in it.
    if (ranges_.empty()) {
        const uintptr_t base = reinterpret_cast<uintptr_t>(image);
        ranges_.emplace_back(base, base + nt->OptionalHeader.SizeOfImage);
    }
}

void ModuleCode::AddSections(const BYTE* image, const IMAGE_NT_HEADERS* nt) {
    const SIZE_T imageSize = nt->OptionalHeader.SizeOfImage;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    const uintptr_t base = reinterpret_cast<uintptr_t>(image);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (!(section->Characteristics & IMAGE_SCN_MEM_EXECUTE)) continue;
        const SIZE_T size = section->Misc.VirtualSize ? section->Misc.VirtualSize : section->SizeOfRawData;
        if (section->VirtualAddress >= imageSize) continue;
        const SIZE_T end = section->VirtualAddress + size < imageSize ? section->VirtualAddress + size : imageSize;
        ranges_.emplace_back(base + section->VirtualAddress, base + end);
    }
}

bool ModuleCode::Contains(uintptr_t value) const { return RangeOf(value) != nullptr; }

const ModuleCode::Range* ModuleCode::RangeOf(uintptr_t value) const {
    for (const Range& range : ranges_)
        if (value >= range.first && value < range.second) return &range;
    return nullptr;
}

// A return address follows the call that pushed it: a direct call (E8 and four bytes) or
// an indirect one (FF /2, two to seven bytes). A pointer to a function's first byte, which
// an earlier call may have left on the stack (a window procedure's address), does not.
bool ModuleCode::IsReturnAddress(uintptr_t value) const {
    const Range* range = RangeOf(value);
    if (!range) return false;
    const BYTE* code = reinterpret_cast<const BYTE*>(value);
    const uintptr_t before = value - range->first;
    if (before >= 5 && code[-5] == 0xE8) return true;
    for (uintptr_t length = 2; length <= 7 && length <= before; ++length)
        if (code[-static_cast<intptr_t>(length)] == 0xFF &&
            IndirectCallLength(code[1 - static_cast<intptr_t>(length)], code[2 - static_cast<intptr_t>(length)]) ==
                static_cast<int>(length))
            return true;
    return false;
}

bool ModuleCode::BeneathCurrentCall() const {
    if (ranges_.empty()) return false;
    const NT_TIB* tib = ThreadInformationBlock();
    const uintptr_t base = reinterpret_cast<uintptr_t>(tib->StackBase);
    const uintptr_t frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (frame >= base || base - frame > kLargestStack) {
        LOG_WARNING << L"ModuleCode: the thread's stack cannot be read, its modules count as beneath";
        return true;
    }
    // Return addresses lie at pointer-aligned places.
    const uintptr_t align = sizeof(uintptr_t) - 1;
    for (uintptr_t at = (frame + align) & ~align; at + sizeof(uintptr_t) <= base; at += sizeof(uintptr_t)) {
        uintptr_t value = 0;
        memcpy(&value, reinterpret_cast<const void*>(at), sizeof(value));
        if (IsReturnAddress(value)) return true;
    }
    return false;
}
