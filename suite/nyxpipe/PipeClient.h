#pragma once
// The stand-in's client: records the server it is connected to and every call with
// its input parameters. "RunProcess" starts a program of the stand-in's own program
// folder, named by a bare file name in "exe", with "cmd" as its arguments; anything
// else is refused with a non-zero answer.
#include <string>

#include "IIpcClient.h"

class PipeParams;

class PipeClient : public IIpcClient {
public:
    void Release() override;
    int Connect(const wchar_t* server) override;
    void Close() override;
    int Call(const wchar_t* method, IIpcParams* input, IIpcParams* output) override;

    enum Result { kDone = 0, kUnknownMethod = 1, kRefused = 2, kBadProgram = 3, kStartFailed = 4 };

private:
    virtual ~PipeClient() {}
    int RunProcess(const PipeParams& input);
    static bool IsBareFileName(const std::wstring& name);

    std::wstring server_;
};
