/* Measures, from outside, how long a program takes from its process start until one
 * pixel of the X screen shows a given colour: the first paint of what lies there.
 *
 *   first_paint_probe WIDTH HEIGHT X Y RRGGBB TIMEOUT_MS -- program [arguments...]
 *
 * X and Y lie inside a WIDTHxHEIGHT window centred on the screen, as the programs place
 * their main windows. Prints the milliseconds from fork to the first matching read on stdout,
 * then the processor time (user and system) the program had used when it was ended, which
 * a machine busy with other work disturbs far less; or "timeout".
 * The program is then ended (SIGKILL) and waited for, and the probe waits until the pixel
 * no longer shows the colour, so the next run starts from a clear screen. Exit code 0 on
 * a match, 1 on a time-out, 2 on bad use. Built on the host (not for Windows). */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static unsigned long read_pixel(Display* d, Window root, int x, int y) {
    XImage* image = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFFul;
    unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return p;
}

static void nap_us(long us) {
    struct timespec t = {0, us * 1000};
    nanosleep(&t, NULL);
}

int main(int argc, char** argv) {
    if (argc < 9 || argv[7][0] != '-' || argv[7][1] != '-') {
        fprintf(stderr, "use: %s WIDTH HEIGHT X Y RRGGBB TIMEOUT_MS -- program [arguments...]\n", argv[0]);
        return 2;
    }
    int width = atoi(argv[1]), height = atoi(argv[2]);
    unsigned long want = strtoul(argv[5], NULL, 16) & 0xFFFFFFul;
    double timeout = atof(argv[6]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    int x = (DisplayWidth(d, DefaultScreen(d)) - width) / 2 + atoi(argv[3]);
    int y = (DisplayHeight(d, DefaultScreen(d)) - height) / 2 + atoi(argv[4]);
    /* A window of an earlier run may still be on the screen. */
    for (double end = now_ms() + 5000; read_pixel(d, root, x, y) == want && now_ms() < end;) nap_us(5000);

    double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        /* The program's output is not read: a process it starts (the shell's start-up
         * tasks start sibling programs) must not hold the caller's pipe open after the
         * program is ended, or whoever reads this probe's output waits for it. */
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            close(devnull);
        }
        execvp(argv[8], argv + 8);
        _exit(127);
    }
    if (child < 0) return 2;
    int found = 0;
    double at = 0;
    while (now_ms() - start < timeout) {
        if (read_pixel(d, root, x, y) == want) {
            at = now_ms() - start;
            found = 1;
            break;
        }
        if (waitpid(child, NULL, WNOHANG) == child) {
            child = 0;
            break;
        }
        nap_us(250);
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
    }
    for (double end = now_ms() + 5000; read_pixel(d, root, x, y) == want && now_ms() < end;) nap_us(5000);
    XCloseDisplay(d);
    if (!found) {
        printf("timeout\n");
        return 1;
    }
    struct rusage used;
    getrusage(RUSAGE_CHILDREN, &used);
    const double cpu = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000.0 +
                       (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1000.0;
    printf("%.1f %.1f\n", at, cpu);
    return 0;
}
