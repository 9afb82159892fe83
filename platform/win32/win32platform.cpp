// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's services on Win32.
#include "win32platform.h"

#include "resources.h"
#include "win32window.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <wincodec.h>

#include <utility>

namespace win32 {

namespace {

// Class of the hidden window that receives the timers' ticks and the posted tasks' messages.
constexpr wchar_t HiddenClassName[] = L"ZigunHidden";
// WM_APP is the first message number free for a program's own use. Each posted task sends one.
constexpr UINT RunPosted = WM_APP;

class Win32Timer : public tk::NativeTimer
{
public:
    Win32Timer(Win32Platform &platform, int intervalMs, std::function<void()> tick)
        : m_platform(platform), m_tick(std::move(tick))
    {
        // The platform keeps a pointer to m_tick under this id, so that a WM_TIMER with the id
        // finds the callback. That pointer is also why the timer cannot be copied.
        m_id = platform.addTimer(&m_tick);
        SetTimer(platform.hiddenOwner(), m_id, UINT(intervalMs), nullptr);
    }
    ~Win32Timer() override
    {
        // The timer is stopped before its id is forgotten. A tick already queued then finds no
        // entry in tick() and calls nothing.
        KillTimer(m_platform.hiddenOwner(), m_id);
        m_platform.removeTimer(m_id);
    }
    Win32Timer(const Win32Timer &) = delete;
    Win32Timer &operator=(const Win32Timer &) = delete;

private:
    Win32Platform &m_platform;
    std::function<void()> m_tick;
    UINT_PTR m_id = 0;
};

// A COM interface pointer that releases what it holds.
template <class T>
class Com
{
public:
    Com() = default;
    ~Com()
    {
        if (m_p)
            m_p->Release();
    }
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;

    T *operator->() const { return m_p; }
    T *get() const { return m_p; }
    // Hands out the slot for a creating call to fill. It releases nothing already held, so it is
    // used here only on empty holders.
    T **put() { return &m_p; }
    // The form CoCreateInstance's void** out parameter takes.
    void **putVoid() { return reinterpret_cast<void **>(&m_p); }

private:
    T *m_p = nullptr;
};

// The bytes of a resource in the program file; they stay for its life.
std::optional<std::string_view> resourceBytes(HINSTANCE instance, Resources resources, tk::StringView asset,
                                              LPCWSTR type)
{
    // An asset missing from the table, or a resource that cannot be found, loaded or locked, gives
    // nullopt. Otherwise the view spans SizeofResource bytes.
    const auto r = resource(resources, asset);
    if (!r)
        return std::nullopt;
    HRSRC found = FindResourceW(instance, r->key(), type);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return std::string_view(static_cast<const char *>(data), SizeofResource(instance, found));
}

LRESULT CALLBACK hiddenProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the platform pointer given to CreateWindowExW. It is stored in the
    // window's user data so that later messages find it; messages before it see a null platform.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          LONG_PTR(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams));
    }
    // Answered before anything else: a click never activates the hidden window, and WM_CLOSE does
    // not destroy it.
    if (const auto answer = keepHidden(message))
        return *answer;
    auto *platform = reinterpret_cast<Win32Platform *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_TIMER:
        // wParam is the id addTimer handed out.
        if (platform)
            platform->tick(wParam);
        return 0;
    case RunPosted:
        if (platform)
            platform->runPosted();
        return 0;
    case WM_NCDESTROY:
        // Cleared so that nothing after destruction reaches the platform.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

std::wstring wide(tk::StringView text)
{
    // On Windows, wchar_t and char16_t are both 16-bit UTF-16 units, so the text is reinterpreted
    // without conversion; fromWide does the same the other way.
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}

tk::String fromWide(std::wstring_view text)
{
    return tk::String(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

std::optional<LRESULT> keepHidden(UINT message)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        // WM_MOUSEACTIVATE's answer keeps a click from activating the window.
        return MA_NOACTIVATE;
    case WM_CLOSE:
        // Answering 0 keeps WM_CLOSE away from DefWindowProc, which would destroy the window.
        // Other messages give nullopt and are left to the caller.
        return 0;
    }
    return std::nullopt;
}

tk::Rgb32 fromColorRef(COLORREF colour)
{
    // COLORREF keeps red in its low byte, while Rgb32 keeps red in bits 16 to 23 under an opaque
    // alpha. For example, RGB(0x12, 0x34, 0x56) becomes 0xff123456.
    return 0xff000000u | tk::Rgb32(GetRValue(colour)) << 16 | tk::Rgb32(GetGValue(colour)) << 8
            | tk::Rgb32(GetBValue(colour));
}

COLORREF toColorRef(tk::Rgb32 pixel)
{
    // The alpha is dropped: 0xff123456 becomes RGB(0x12, 0x34, 0x56).
    return RGB(pixel >> 16 & 0xff, pixel >> 8 & 0xff, pixel & 0xff);
}

Win32Platform::Win32Platform(HINSTANCE instance, Resources resources)
    : m_instance(instance), m_resources(resources)
{
    const INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX),
                                          ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES };
    // The common controls' classes are registered before any window can make one.
    InitCommonControlsEx(&controls);
    Win32Window::registerClass(instance);

    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = hiddenProc;
    wc.hInstance = instance;
    wc.lpszClassName = HiddenClassName;
    RegisterClassExW(&wc);
    // A zero-size popup that is never shown. Passing this as the creation parameter lets
    // hiddenProc store the platform at WM_NCCREATE.
    m_hidden = CreateWindowExW(0, HiddenClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               instance, this);
}

Win32Platform::~Win32Platform()
{
    // The hidden window goes first, while the timers and the task queue it reaches are still
    // alive.
    if (m_hidden)
        DestroyWindow(m_hidden);
    for (const auto &[name, icon] : m_icons)
        DestroyIcon(icon);
    // Paired with the CoInitializeEx in loadPicture, and called only if that call succeeded.
    if (m_comReady)
        CoUninitialize();
    if (m_shell)
        FreeLibrary(m_shell);
}

tk::Units Win32Platform::screenUnits()
{
    HDC screen = GetDC(nullptr);
    // LOGPIXELSY gives the screen's dots per inch; for example, 120 becomes Units::forDpi(120).
    // With no screen DC or no positive value, the default Units are used.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? tk::Units::forDpi(dpi) : tk::Units();
}

std::unique_ptr<tk::NativeWindow> Win32Platform::createWindow(const tk::WindowDesign &design,
                                                              tk::Units units,
                                                              tk::WindowEvents &events)
{
    return std::make_unique<Win32Window>(*this, design, units, events);
}

std::unique_ptr<tk::NativeTimer> Win32Platform::startTimer(int intervalMs, std::function<void()> tick)
{
    return std::make_unique<Win32Timer>(*this, intervalMs, std::move(tick));
}

UINT_PTR Win32Platform::addTimer(std::function<void()> *tick)
{
    // Each call takes the next number, so a late tick of a stopped timer does not name a newer
    // one.
    const UINT_PTR id = m_nextTimer++;
    m_timers.emplace(id, tick);
    return id;
}

void Win32Platform::removeTimer(UINT_PTR id)
{
    m_timers.erase(id);
}

void Win32Platform::tick(UINT_PTR id)
{
    // A tick of a timer already stopped may still be on its way.
    const auto it = m_timers.find(id);
    if (it != m_timers.end())
        (*it->second)();
}

void Win32Platform::messageBox(tk::StringView prompt, tk::StringView title)
{
    // Task-modal with no owner: every window of the program is disabled
    // while it is open; the message loop inside it still delivers the
    // timers' ticks and the windows' painting.
    MessageBoxW(nullptr, wide(prompt).c_str(), wide(title).c_str(),
                MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

bool Win32Platform::openLink(tk::StringView url)
{
    const std::wstring link = wide(url);
    SHELLEXECUTEINFOW info {};
    info.cbSize = sizeof info;
    // A link that nothing opens is the caller's error to report, not the shell's dialog.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = link.c_str();
    info.nShow = SW_SHOWNORMAL;
    // The shell is loaded at the first link: a program that shows no link
    // never pays for it.
    using ShellExecuteExFn = BOOL(WINAPI *)(SHELLEXECUTEINFOW *);
    // Loaded once and kept; the destructor frees it.
    if (!m_shell)
        m_shell = LoadLibraryW(L"shell32.dll");
    const auto shellExecuteEx = m_shell
            ? reinterpret_cast<ShellExecuteExFn>(
                      reinterpret_cast<void *>(GetProcAddress(m_shell, "ShellExecuteExW")))
            : nullptr;
    // Success needs both the call and an hInstApp above 32, since values of 32 or less report an
    // error.
    return shellExecuteEx && shellExecuteEx(&info)
            && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
}

std::optional<tk::Image> Win32Platform::loadPicture(tk::StringView resource)
{
    const auto bytes = resourceBytes(m_instance, m_resources, resource, RT_RCDATA);
    // WIC decodes the picture through COM, made ready when the first picture
    // is wanted (the help window's): the game window needs neither.
    if (!m_comTried) {
        // Tried only once. After a failed start every later picture gives nullopt without trying
        // COM again.
        m_comTried = true;
        m_comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    if (!bytes || !m_comReady)
        return std::nullopt;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    // Each step runs only if every earlier one succeeded; the first failure returns nullopt, and
    // the Com holders release whatever was made. 32bppBGR stores each pixel as blue, green, red
    // and a spare byte, which as a little-endian 32-bit value has Rgb32's red-in-bits-16-to-23
    // layout.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.putVoid()))
        || FAILED(factory->CreateStream(stream.put()))
        || FAILED(stream->InitializeFromMemory(
                reinterpret_cast<BYTE *>(const_cast<char *>(bytes->data())), DWORD(bytes->size())))
        || FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                   WICDecodeMetadataCacheOnDemand, decoder.put()))
        || FAILED(decoder->GetFrame(0, frame.put()))
        || FAILED(factory->CreateFormatConverter(converter.put()))
        || FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))
        || FAILED(converter->GetSize(&width, &height)))
        return std::nullopt;
    tk::Image image { { int(width), int(height) }, {} };
    // The product is taken in size_t.
    image.pixels.resize(std::size_t(width) * height);
    // The stride is width * 4 bytes and the buffer holds every pixel; for example, 100 by 50 gives
    // a 400-byte stride and a 20000-byte buffer.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, UINT(image.pixels.size() * 4),
                                     reinterpret_cast<BYTE *>(image.pixels.data()))))
        return std::nullopt;
    // Blue, green, red and a byte WIC leaves undefined: the picture's pixels are opaque.
    for (tk::Rgb32 &p : image.pixels)
        p |= 0xff000000u;
    return image;
}

std::optional<std::string> Win32Platform::loadText(tk::StringView resource)
{
    // The bytes are copied out of the program file's resource as they are, with no decoding.
    const auto bytes = resourceBytes(m_instance, m_resources, resource, RT_RCDATA);
    if (!bytes)
        return std::nullopt;
    return std::string(*bytes);
}

tk::Rgb32 Win32Platform::systemColour(tk::Colour::System which)
{
    using S = tk::Colour::System;
    // Stays COLOR_BTNTEXT for a value the switch does not name.
    int index = COLOR_BTNTEXT;
    switch (which) {
    case S::WindowBackground: index = COLOR_WINDOW; break;
    case S::WindowText: index = COLOR_WINDOWTEXT; break;
    case S::ButtonFace: index = COLOR_BTNFACE; break;
    case S::ButtonShadow: index = COLOR_BTNSHADOW; break;
    case S::ButtonText: index = COLOR_BTNTEXT; break;
    case S::ButtonHighlight: index = COLOR_BTNHIGHLIGHT; break;
    case S::DarkShadow: index = COLOR_3DDKSHADOW; break;
    case S::ButtonLight: index = COLOR_3DLIGHT; break;
    }
    // Read from the system at every call, so a changed system colour shows at the next call.
    return fromColorRef(GetSysColor(index));
}

void Win32Platform::post(std::function<void()> task)
{
    m_posted.push_back(std::move(task));
    // One message per task, and each message runs one task from the front, so tasks run in the
    // order they were posted.
    PostMessageW(m_hidden, RunPosted, 0, 0);
}

void Win32Platform::runPosted()
{
    if (m_posted.empty())
        return;
    // The task is taken off the queue before it runs, so a task that posts another leaves the
    // queue in order.
    std::function<void()> task = std::move(m_posted.front());
    m_posted.pop_front();
    task();
}

int Win32Platform::exec()
{
    MSG msg;
    // GetMessageW gives 0 at WM_QUIT and -1 on an error; the loop stops at either. The status is
    // WM_QUIT's wParam, otherwise 1.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return msg.message == WM_QUIT ? int(msg.wParam) : 1;
}

void Win32Platform::quit(int status)
{
    // exec returns this status once the loop reaches the WM_QUIT.
    PostQuitMessage(status);
}

HICON Win32Platform::icon(tk::StringView name, int size)
{
    // An asset missing from the table gives null and is not cached.
    const auto r = resource(m_resources, name);
    if (!r)
        return nullptr;
    // Cached by name and size together, as in "name@16", so the same icon at two sizes gives two
    // handles. The handles are destroyed with the platform.
    const std::wstring key = wide(name) + L"@" + std::to_wstring(size);
    auto it = m_icons.find(key);
    if (it == m_icons.end()) {
        auto *icon = static_cast<HICON>(LoadImageW(m_instance, r->key(), IMAGE_ICON, size, size,
                                                   LR_DEFAULTCOLOR));
        // A failed load is not cached and is tried again at the next call.
        if (!icon)
            return nullptr;
        it = m_icons.emplace(key, icon).first;
    }
    return it->second;
}

HCURSOR Win32Platform::cursor(const tk::Pointer &pointer)
{
    // Cursors loaded from resources are shared: the system keeps them.
    if (!pointer.isDefault()) {
        // A pointer that is not the default uses its asset's cursor. One missing from the table,
        // or one that does not load, falls back to the system arrow.
        if (const auto r = resource(m_resources, pointer.picture)) {
            if (HCURSOR c = LoadCursorW(m_instance, r->key()))
                return c;
        }
    }
    return LoadCursorW(nullptr, IDC_ARROW);
}

} // namespace win32
