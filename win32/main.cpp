// Starts the Windows program: the services of this machine and the main window.
#include <windows.h>
#include <commctrl.h>

#include "engine/files/Platform.h"
#include "win32/Form1.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // An empty removable drive answers "not ready" instead of asking for a disk.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  norwelt::win32::Form1::RegisterClasses(instance);

  const auto files = norwelt::MakeNativeFileSystem();
  const auto clock = norwelt::MakeSystemClock();
  const auto formats = norwelt::MakeUserFormats();
  norwelt::win32::Form1 window(instance, {*files, *clock, *formats});
  if (window.Handle() == nullptr) return 1;
  window.Destroyed = [] { PostQuitMessage(0); };
  window.Show(showCommand);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) norwelt::win32::DispatchWindowMessage(message);
  return 0;
}
