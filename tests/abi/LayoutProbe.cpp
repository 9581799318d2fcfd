// Makes the compiler lay out the virtual table of every cross-DLL interface: a derived
// class's constructor needs the interface's table. scripts/abi-check compiles this with
// -fdump-vtable-layouts for both i686 ABIs and compares the dumps.
// QV_ABI_INTERFACES: the header listing the interfaces (CrossDllInterfaces.h, or the
// broken fixture of the check's self-test).
#include QV_ABI_INTERFACES

template <class T>
struct LayoutProbe : T {
    LayoutProbe();
};

template <class T>
LayoutProbe<T>::LayoutProbe() {}

#define QV_LAYOUT_PROBE(T) template struct LayoutProbe<T>;
QV_CROSS_DLL_INTERFACES(QV_LAYOUT_PROBE)
