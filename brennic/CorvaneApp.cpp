#include "CorvaneApp.h"

#include "Log.h"
#include "PathHelpers.h"

CorvaneApp::CorvaneApp() : m_singleInstance(nullptr), m_mainWnd(nullptr) {}

CorvaneApp::~CorvaneApp() {
    // Only when no main window was ever made (the start failed): say what was lost.
    if (size_t waiting = m_waiting.Count())
        LOG_ERROR << waiting << L" handed-over command lines not acted on: there was no main window";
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
    if (at == 1 && commandLine[0] == L'"') return commandLine.Mid(exePath.GetLength() + 2);  // quote, path, quote
    return commandLine;
}

void CorvaneApp::SetMainWindow(IHandOverTarget* mainWnd) {
    m_mainWnd = mainWnd;
    PassWaiting();
}

bool CorvaneApp::OnSecondInstance(const wchar_t* text) {
    PassWaiting();
    // Nothing overtakes a command line that is still waiting.
    if (m_mainWnd && m_waiting.Count() == 0) return m_mainWnd->TakeCommandLine(text);
    return m_waiting.Push(text);
}

void CorvaneApp::PassWaiting() {
    CString text;
    while (m_mainWnd && m_waiting.Front(text) && m_mainWnd->TakeCommandLine(text)) m_waiting.Pop(text);
}

void CorvaneApp::StopHandOvers() {
    if (m_singleInstance) m_singleInstance->CloseMessageWindow();
}
