/*
 * Carries one request at a time: SetParam fills the input set, RunProcess empties the output set
 * and passes both to the client, then empties the input, so no parameter of one request reaches
 * the next, even when no call was made.
 */
#include "IpcClient.h"

#include "IpcDllLoader.h"

namespace {

const wchar_t kServerName[] = L"IRavelinIpcServer";
const wchar_t kRunProcessMethod[] = L"RunProcess";

}  // namespace

IpcClient::IpcClient() : client_(nullptr) {
    client_ = static_cast<IIpcClient*>(IpcDllLoader().Create(kIpcClientClassId));
    if (client_) client_->Connect(kServerName);
}

IpcClient::~IpcClient() {
    if (client_) {
        client_->Close();
        client_->Release();
    }
}

bool IpcClient::SetParam(const wchar_t* key, const wchar_t* value) {
    return input_.Get() && input_.Get()->SetString(key, value) == 1;
}

int IpcClient::RunProcess() {
    int result = -1;
    if (client_ && input_.Get() && output_.Get()) {
        output_.Get()->Clear();
        result = client_->Call(kRunProcessMethod, input_.Get(), output_.Get());
    }
    if (input_.Get()) input_.Get()->Clear();
    return result;
}
