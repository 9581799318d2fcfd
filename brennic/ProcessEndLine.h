#pragma once
// The last record a start makes: "process <id> ends, exit code <code>". Whoever started
// the program tells an end from a process that vanished (a killed process reads as exit
// code 0 under Wine) only by this line. Written once per process and flushed: the
// session's end writes it before its answer, after which the process may be ended at any
// moment; a process that then still runs to its end does not write it again.
class ProcessEndLine {
public:
    // Any thread; only the first call of the process writes.
    static void Write(int exitCode);
};
