#include <windows.h>

#include "app/ui/client_startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return ygz::ui::RunClient(instance); }
