// The Windows windows' tests: the windows' classes and the common controls
// as the program sets them up, then GoogleTest.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "win32/Form1.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  norwelt::win32::Form1::RegisterClasses(GetModuleHandleW(nullptr));
  return RUN_ALL_TESTS();
}
