#include "notificationspeech.h"

#include <QWidget>

#include <windows.h>

#include <ole2.h>
#include <uiautomationcore.h>

namespace {

// UI Automation's notification event, from Windows 10 1709 on, raised from a window's host
// provider. MinGW-w64 (10.0 in Debian 12) has no import library for UI Automation, nor a
// declaration of the event or its enumerations: both functions are looked up, with Windows
// SDK's values.
enum NotificationKind { NotificationKind_Other = 4 };
enum NotificationProcessing { NotificationProcessing_All = 2 };
using HostProvider = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseNotification = HRESULT(WINAPI *)(IRawElementProviderSimple *, NotificationKind,
                                            NotificationProcessing, BSTR, BSTR);

struct UiAutomation
{
    HostProvider hostProvider = nullptr;
    RaiseNotification raiseNotification = nullptr;
};

template <typename Function> Function lookUp(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

UiAutomation uiAutomation()
{
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core)
        return {};
    return {lookUp<HostProvider>(core, "UiaHostProviderFromHwnd"),
            lookUp<RaiseNotification>(core, "UiaRaiseNotificationEvent")};
}

} // namespace

void speakNotification(QWidget *announcer, const QString &text)
{
    announcer->setAccessibleName(text);
    // Qt 6.4's UI Automation bridge passes on no widget shown, so the notification is raised
    // here, as Qt 6.8 raises its announcements: said after what the screen reader is saying,
    // from the window, whose provider every UI Automation client can reach.
    static const UiAutomation uia = uiAutomation();
    if (!uia.hostProvider || !uia.raiseNotification)
        return;
    IRawElementProviderSimple *provider = nullptr;
    const auto window = reinterpret_cast<HWND>(announcer->window()->winId());
    if (FAILED(uia.hostProvider(window, &provider)) || !provider)
        return;
    BSTR displayed = SysAllocString(reinterpret_cast<const wchar_t *>(text.utf16()));
    BSTR activity = SysAllocString(L"");
    uia.raiseNotification(provider, NotificationKind_Other, NotificationProcessing_All, displayed,
                          activity);
    SysFreeString(activity);
    SysFreeString(displayed);
    provider->Release();
}
