/*
 * Holds what one start of the program needs: its argument string, the single-instance object and
 * the main window. Texts from later starts pass through OnSecondInstance to that window until
 * StopHandOvers closes the message window.
 */
#include "CorvaneApp.h"

#include "PathHelpers.h"

CorvaneApp::CorvaneApp() : m_singleInstance(nullptr), m_mainWnd(nullptr) {}

CorvaneApp::~CorvaneApp() {
    CloseSingleInstance();
    delete m_singleInstance;
    m_singleInstance = nullptr;
}

void CorvaneApp::CreateSingleInstance() {
    if (!m_singleInstance) m_singleInstance = new SingleInstanceAppT<CorvaneApp>(this);
}

int CorvaneApp::CheckInstance() {
    if (!m_singleInstance) return kInstanceRunning;
    return m_singleInstance->CheckInstance(m_args);
}

void CorvaneApp::CloseSingleInstance() {
    if (m_singleInstance) m_singleInstance->Close();
}

void CorvaneApp::ParseCommandLine() { m_args = ExtractArgumentString(GetExeFilePath(), GetCommandLineW()); }

CString CorvaneApp::ExtractArgumentString(const CString& exePath, const CString& commandLine) {
    int at = commandLine.Find(exePath);
    if (at == 0) return commandLine.Mid(exePath.GetLength());
    // For "C:\a.exe" -x the path is found at 1 and has 8 characters, so Mid(10) leaves the blank
    // and -x.
    if (at == 1 && commandLine[0] == L'"') return commandLine.Mid(exePath.GetLength() + 2);  // quote, path, quote
    return commandLine;
}

bool CorvaneApp::OnSecondInstance(const wchar_t* text) { return m_mainWnd && m_mainWnd->TakeCommandLine(text); }

void CorvaneApp::StopHandOvers() {
    if (m_singleInstance) m_singleInstance->CloseMessageWindow();
}
