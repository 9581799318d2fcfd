#pragma once
// Stand-in for the reporting DLL's report client: records each call (the table
// description, every field, the pre-send query, the send) to log\standin_nyxstat.log.
// Side files in the program folder:
//   nyxstat.unusable  the usable test answers 0
//   nyxstat.nosend    the pre-send query answers 1 (the record must not be sent)
//   nyxstat.send_ms   sending takes that many milliseconds
#include "brennic/ITelvoClient2.h"
#include "recorder/StandinRecorder.h"

class TelvoClientStandin : public ITelvoClient2 {
public:
    explicit TelvoClientStandin(const StandinRecorder& recorder);
    virtual ~TelvoClientStandin() = default;

    int Reserved0() override;
    int IsUsable() override;
    void Release() override;
    int Reserved3() override;
    int Reserved4() override;
    void SetInt(const wchar_t* field, int value) override;
    void SetString(const wchar_t* field, const wchar_t* value) override;
    int Reserved7() override;
    void Send(int flags) override;
    int PreSendQuery() override;
    int Reserved10() override;
    int Reserved11() override;
    int Reserved12() override;
    int Reserved13() override;
    int Reserved14() override;
    int Reserved15() override;
    int Reserved16() override;
    int Reserved17() override;
    void SetTableDescription(const wchar_t* description) override;

private:
    int Unexpected(const wchar_t* slot);

    const StandinRecorder& recorder_;
};
