/*
 * Logs what the client is asked and carries out one method, "RunProcess". Call records the server,
 * the method, both set names and the input pairs, then passes the input set to RunProcess. That
 * checks the refusal side file first, then the program name, then starts the program, recording
 * the outcome and returning a Result value.
 */
#include "PipeClient.h"

#include "PipeParams.h"
#include "PipeStandin.h"
#include "ProcessHelpers.h"

// The object frees itself, so it must come from new and not be used afterwards.
void PipeClient::Release() {
    PipeRecorder().Record(L"client.Release");
    delete this;
}

int PipeClient::Connect(const wchar_t* server) {
    // Kept for the records of later Call and Close; Close does not clear it.
    server_ = server ? server : L"";
    PipeRecorder().Record(L"client.Connect", {server_});
    return 0;
}

void PipeClient::Close() { PipeRecorder().Record(L"client.Close", {server_}); }

int PipeClient::Call(const wchar_t* method, IIpcParams* input, IIpcParams* output) {
    // Every set this client sees was made by this DLL's factory.
    PipeParams* in = static_cast<PipeParams*>(input);
    PipeParams* out = static_cast<PipeParams*>(output);
    std::vector<std::wstring> args = {server_, method ? method : L"(null)", in ? in->Name() : L"(null)",
                                      out ? out->Name() : L"(null)"};
    if (in) {
        for (const std::wstring& pair : in->Pairs()) args.push_back(pair);
    }
    PipeRecorder().Record(L"client.Call", args);
    // Tested after recording, so unsupported methods and calls without an input set still show in
    // the log.
    if (!method || std::wstring(method) != L"RunProcess" || !in) return kUnknownMethod;
    return RunProcess(*in);
}

int PipeClient::RunProcess(const PipeParams& input) {
    if (PipeRecorder().SideFileExists(L"nyxpipe.refuse")) {
        PipeRecorder().Record(L"RunProcess.refused", {L"side file"});
        return kRefused;
    }
    std::wstring exe = input.Value(L"exe");
    std::wstring path = PipeRecorder().ProgramFolder() + L"\\" + exe;
    // A missing "exe" reads as an empty string and fails the name test; "tool.exe" passes it,
    // "..\tool.exe" does not.
    if (!IsBareFileName(exe) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        PipeRecorder().Record(L"RunProcess.refused", {exe});
        return kBadProgram;
    }
    std::wstring cmd = input.Value(L"cmd");
    // The leading :: selects the global helper; without it the name would resolve to this member
    // function.
    if (::RunProcess(path.c_str(), cmd.c_str()) != 0) {
        PipeRecorder().Record(L"RunProcess.failed", {path, cmd});
        return kStartFailed;
    }
    PipeRecorder().Record(L"RunProcess.started", {path, cmd});
    return kDone;
}

// Only a program of the folder itself: no path, no drive, no parent or device tricks.
bool PipeClient::IsBareFileName(const std::wstring& name) {
    // The dot names hold none of the characters searched for below, so they need a test of their
    // own.
    if (name.empty() || name == L"." || name == L"..") return false;
    return name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos;
}
