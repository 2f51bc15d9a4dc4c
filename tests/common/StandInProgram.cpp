// veltrane_stand_in.exe: what the Windows tests start under Firefox's name,
// so that no test ever needs a real Firefox, or touches one.
#include "StandInProgram.h"

#include <windows.h>

#include <shellapi.h>
#include <string>

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"VeltraneStandIn";
// It never outlives a test run by much.
constexpr UINT LIFETIME_MS = 120000;

bool g_ignoreClose = false;

LRESULT CALLBACK OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        if (!g_ignoreClose)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(STAND_IN_CLOSED);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::string ToUtf8(const wchar_t* text) {
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(needed > 0 ? needed - 1 : 0, '\0');
    if (needed > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), needed, nullptr, nullptr);
    return narrow;
}

// The arguments after the file's name, each ended by a NUL; written to a
// file beside it and renamed, so that the test never reads half of them.
int WriteArguments(int count, wchar_t** arguments) {
    if (count < 3)
        return STAND_IN_BAD_COMMAND;
    std::string text;
    for (int i = 3; i < count; ++i)
        text += ToUtf8(arguments[i]) + '\0';
    const std::wstring part = std::wstring(arguments[2]) + L".part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return STAND_IN_BAD_COMMAND;
    DWORD written = 0;
    const bool complete =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size();
    CloseHandle(file);
    return complete && MoveFileExW(part.c_str(), arguments[2], MOVEFILE_REPLACE_EXISTING)
               ? 0
               : STAND_IN_BAD_COMMAND;
}

// A top-level window, shown unless hidden, and its messages until it closes.
int RunWindow(HINSTANCE instance, bool shown) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OnWindowMessage;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WINDOW_CLASS;
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, WINDOW_CLASS, L"Firefox stand-in", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (!window)
        return STAND_IN_BAD_COMMAND;
    if (shown)
        ShowWindow(window, SW_SHOWNOACTIVATE);
    SetTimer(nullptr, 0, LIFETIME_MS, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && !message.hwnd)
            return STAND_IN_TIMED_OUT;
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::string command = arguments && count > 1 ? ToUtf8(arguments[1]) : "";
    int code = STAND_IN_BAD_COMMAND;
    if (command == STAND_IN_CLOSE || command == STAND_IN_IGNORE_CLOSE ||
        command == STAND_IN_HIDDEN) {
        g_ignoreClose = command == STAND_IN_IGNORE_CLOSE;
        code = RunWindow(instance, command != STAND_IN_HIDDEN);
    } else if (command == STAND_IN_WRITE_ARGUMENTS) {
        code = WriteArguments(count, arguments);
    }
    LocalFree(arguments);
    return code;
}
