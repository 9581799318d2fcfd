#pragma once
// Asks the suite's IPC service (server "IRavelinIpcServer" of "nyxpipe.dll") to start a
// program of the installation for us. Without the DLL every request answers -1, so the
// caller falls back to its own way.
#include "IIpcClient.h"
#include "IpcParams.h"

class IpcClient {
public:
    // Makes the input and output sets and the client, and connects it to the server.
    IpcClient();
    ~IpcClient();
    IpcClient(const IpcClient&) = delete;
    IpcClient& operator=(const IpcClient&) = delete;

    // Sets a string parameter of the next request; true only when the set took it.
    bool SetParam(const wchar_t* key, const wchar_t* value);
    // Calls "RunProcess" with the parameters set ("exe", "cmd"): the server's answer,
    // 0 when it started the program, -1 when the client or a set is missing. The
    // parameters are cleared afterwards in every case.
    int RunProcess();

private:
    IIpcClient* client_;
    IpcParams input_;
    IpcParams output_;
};
