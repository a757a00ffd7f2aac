/* Starts a program and prints how long it takes until its first top-level window is mapped,
 * and until that window's first frame is drawn (the first damage to it: what a player first
 * sees in it).
 * Usage: startup_probe <program> [args...]; prints "<mapped ms> <drawn ms> <pid>" and leaves
 * the program running, so that the caller can go on measuring it. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s program [args...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "the display has no DAMAGE extension\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  /* Creating and mapping a top-level window are events on the root for its substructure. */
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  Window mapped = None;
  double mappedMs = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    /* Every top-level window is watched from its creation, so that no drawing is missed. */
    if (event.type == CreateNotify && event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect) {
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    }
    if (mapped == None && event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
      mapped = event.xmap.window;
      mappedMs = NowMs() - start;
    }
    if (mapped != None && event.type == damageEvent + XDamageNotify &&
        ((XDamageNotifyEvent*)&event)->drawable == mapped) {
      break;
    }
  }
  printf("%.1f %.1f %d\n", mappedMs, NowMs() - start, (int)pid);
  return 0;
}
