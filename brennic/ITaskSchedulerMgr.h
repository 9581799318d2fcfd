#pragma once
// The register of running page jobs, handed to page DLLs through host slot 18. Page
// DLLs call it by slot: keep the order (no virtual destructor).
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.

namespace lumora {

class ITaskSchedulerMgr {
public:
    // Implemented in page DLLs.
    class IListener {
    public:
        virtual void OnWorkingStateChanged() = 0;            // 0
        virtual void OnTaskPopped(const wchar_t* name) = 0;  // 1: name valid during the call

    protected:
        ~IListener() {}
    };

    virtual int GetInterfaceVersion() = 0;                   // 0: always 1
    virtual bool IsWorking() = 0;                            // 1
    virtual bool IsTaskRunning(const wchar_t* name) = 0;     // 2
    virtual void PushRunningTask(const wchar_t* name) = 0;   // 3
    virtual void PopRunningTask(const wchar_t* name) = 0;    // 4
    virtual void AddListener(IListener* listener) = 0;       // 5
    virtual void RemoveListener(IListener* listener) = 0;    // 6

protected:
    ~ITaskSchedulerMgr() {}
};

}  // namespace lumora
