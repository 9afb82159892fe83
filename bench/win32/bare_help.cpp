// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare Win32 program that does what opening the help window asks of the
// system, without any of the game's code: a window with a read-only EDIT
// control holding a long Russian text and a JPEG decoded with WIC into a
// bitmap, shown, then destroyed; over and over. It reports the process's
// page file use (private bytes) and working set after a warm-up and after
// every quarter, so that memory the system keeps per window can be told
// from memory the game keeps.
//   bare_help.exe TEXT-FILE JPEG-FILE [TIMES [edit|picture]]
// TIMES is 1000 unless given; "edit" or "picture" makes only that part.
#include <windows.h>
#include <psapi.h>
#include <wincodec.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int WarmUp = 50;

void report(const char *when)
{
    PROCESS_MEMORY_COUNTERS_EX memory {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory),
                         sizeof memory);
    const SIZE_T own = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    std::printf("%-24s private %8zu KiB   working set %8zu KiB\n", when, own / 1024,
                memory.WorkingSetSize / 1024);
    std::fflush(stdout);
}

void deliverPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::string readFile(const wchar_t *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring fromUtf8(const std::string &bytes)
{
    std::wstring text(std::size_t(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), int(text.size()));
    // The EDIT control breaks lines at CR LF only.
    std::wstring crlf;
    for (wchar_t c : text) {
        if (c == L'\n')
            crlf += L'\r';
        crlf += c;
    }
    return crlf;
}

// Decodes the JPEG with WIC into a 32-bit bitmap, as the help window's picture is.
HBITMAP decode(IWICImagingFactory *factory, const std::string &jpeg)
{
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    IWICFormatConverter *converter = nullptr;
    HBITMAP bitmap = nullptr;
    UINT width = 0, height = 0;
    if (SUCCEEDED(factory->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromMemory(reinterpret_cast<BYTE *>(const_cast<char *>(jpeg.data())),
                                                  DWORD(jpeg.size())))
        && SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))
        && SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter))
        && SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                           0, WICBitmapPaletteTypeCustom))
        && SUCCEEDED(converter->GetSize(&width, &height))) {
        std::vector<BYTE> pixels(std::size_t(width) * height * 4);
        if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4, UINT(pixels.size()), pixels.data())))
            bitmap = CreateBitmap(int(width), int(height), 1, 32, pixels.data());
    }
    for (IUnknown *p : { static_cast<IUnknown *>(converter), static_cast<IUnknown *>(frame),
                         static_cast<IUnknown *>(decoder), static_cast<IUnknown *>(stream) })
        if (p)
            p->Release();
    return bitmap;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(dc, 8, 6, 121, 160, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 3) {
        std::fputs("usage: bare_help TEXT-FILE JPEG-FILE [TIMES]\n", stderr);
        return 2;
    }
    const std::wstring text = fromUtf8(readFile(argv[1]));
    const std::string jpeg = readFile(argv[2]);
    const int times = argc > 3 ? _wtoi(argv[3]) : 1000;
    const std::wstring only = argc > 4 ? argv[4] : L"";
    const bool withEdit = only != L"picture";
    const bool withPicture = only != L"edit";

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory *factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void **>(&factory)))) {
        std::fputs("bare_help: no WIC\n", stderr);
        return 1;
    }
    WNDCLASSW wc {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"BareHelp";
    RegisterClassW(&wc);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    for (int i = 1; i <= WarmUp + times; ++i) {
        HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME, L"BareHelp", L"bare", WS_CAPTION | WS_SYSMENU,
                                    100, 100, 461, 352, nullptr, nullptr, wc.hInstance, nullptr);
        if (withEdit) {
            HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 10,
                                        177, 437, 141, hwnd, nullptr, wc.hInstance, nullptr);
            SendMessageW(edit, WM_SETFONT, WPARAM(font), FALSE);
        }
        HBITMAP bitmap = withPicture ? decode(factory, jpeg) : nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(bitmap));
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
        deliverPending();
        DestroyWindow(hwnd);
        if (bitmap)
            DeleteObject(bitmap);
        deliverPending();
        if (i == WarmUp)
            report("after warm-up");
        else if (i > WarmUp && ((i - WarmUp) % std::max(1, times / 4) == 0))
            report(("after " + std::to_string(i - WarmUp) + " windows").c_str());
    }
    factory->Release();
    CoUninitialize();
    return 0;
}
