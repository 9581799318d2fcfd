#pragma once
// What the IPC stand-in shares between its objects: the recorder of its calls
// (log\standin_nyxpipe.log in its program folder) and the side files tests drop there:
//   "nyxpipe.refuse"    every request answers non-zero without doing anything;
//   "nyxpipe.noobject"  words naming objects the factory does not make: "client",
//                       "params" (every parameter set) or "paramsN" (only the N-th set
//                       of the process, counted from 1).
#include "recorder/StandinRecorder.h"

StandinRecorder& PipeRecorder();
bool PipeSideFileSays(const wchar_t* sideFile, const std::wstring& word);
