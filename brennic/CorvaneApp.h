#pragma once
// The application object of wWinMain: the argument string of this start, the
// single-instance object and the main window that receives later starts' command lines.
#include "CString.h"
#include "IHandOverSource.h"
#include "IHandOverTarget.h"
#include "ISingleInstanceAppCallback.h"
#include "SingleInstanceAppT.h"

class CorvaneApp : public ISingleInstanceAppCallback, public IHandOverSource {
public:
    CorvaneApp();
    virtual ~CorvaneApp();
    CorvaneApp(const CorvaneApp&) = delete;
    CorvaneApp& operator=(const CorvaneApp&) = delete;

    void CreateSingleInstance();
    SingleInstanceAppT<CorvaneApp>* GetSingleInstance() const { return m_singleInstance; }
    // One of InstanceCheck; kInstanceRunning without a single-instance object.
    int CheckInstance();
    void CloseSingleInstance();

    // Fills the argument string from the process command line.
    void ParseCommandLine();
    const CString& GetArgs() const { return m_args; }
    // The command line without the program path. Nothing is trimmed: the text usually
    // starts with the blank after the path. When the path is not found where a start
    // puts it (spelled another way), the whole command line is the argument string.
    static CString ExtractArgumentString(const CString& exePath, const CString& commandLine);

    // Not owned; null while there is no main window.
    void SetMainWindow(IHandOverTarget* mainWnd) { m_mainWnd = mainWnd; }
    IHandOverTarget* GetMainWindow() const { return m_mainWnd; }

    // Passed to the main window, which keeps what it takes; without one nothing is taken
    // (the sender tries again, and may become the instance once this one ends).
    bool OnSecondInstance(const wchar_t* text) override;
    // The main window closes: later starts can no longer hand over to this instance.
    void StopHandOvers() override;

private:
    SingleInstanceAppT<CorvaneApp>* m_singleInstance;
    CString m_args;
    IHandOverTarget* m_mainWnd;
};
