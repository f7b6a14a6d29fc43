/*
 * Entry point: passes the instance to RunClient and returns its exit code.
 */
#include <windows.h>

#include "main/client_startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return ygz::ui::RunClient(instance); }
