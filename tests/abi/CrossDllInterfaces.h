#pragma once
// Every interface that crosses a DLL boundary (page modules, the reporting, IPC and skin
// DLLs), for the layout check of scripts/abi-check: the check dumps their virtual tables
// under the vendor ABI and under MinGW for i686, and enforces the rules written beside
// them. An interface added to a DLL boundary is added here: the check fails on any
// interface in the headers the suite's DLLs include that this list lacks.
#include "IIpcClient.h"
#include "IIpcParams.h"
#include "brennic/IPageMoudleTelvo.h"
#include "brennic/ITaskSchedulerMgr.h"
#include "brennic/ITelvoClient2.h"
#include "brennic/modules/IPageModule.h"
#include "brennic/modules/IPageModuleHost.h"
#include "cf/IBundle.h"
#include "rcmdentry/IRcmdEntryCfgMgr.h"
#include "zywin/core/IZySkinColorLevel.h"
#include "zywin/core/IZySkinResProvider.h"
#include "zywin/core/IZySkinResProviderB.h"

#define QV_CROSS_DLL_INTERFACES(X)                          \
    X(cf::IBundle)                                          \
    X(lumora::IPageModule)                                  \
    X(lumora::IPageModuleHost)                              \
    X(lumora::IPageModuleHost::IWndDisplayModeListener)     \
    X(lumora::ITaskSchedulerMgr)                            \
    X(lumora::ITaskSchedulerMgr::IListener)                 \
    X(lumora::IPageMoudleTelvo)                             \
    X(ITelvoClient2)                                        \
    X(opt_rcmdentry::IRcmdEntryCfgMgr)                      \
    X(opt_rcmdentry::IRcmdEntryItemCfg)                     \
    X(opt_rcmdentry::IStringValue)                          \
    X(IIpcClient)                                           \
    X(IIpcParams)                                           \
    X(IUnknown)                                             \
    X(IZySkinResProvider)                                   \
    X(IZySkinResProviderB)                                  \
    X(IZySkinColorLevel)
