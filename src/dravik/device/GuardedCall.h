#pragma once

#include <utility>

/// Runs `call(context)`; false when an exception or a fault of the processor ended it.
bool SurvivesCall(void (*call)(void*), void* context);
void ReportFailedCall(const char* text);

/// Runs one step of a teardown. An exception in it, or a crash of the driver, is reported with the step's
/// text and goes no further. After a crash no destructors run, so the step should own nothing.
template <class Call>
void GuardedCall(const char* text, Call call) {
    if (!SurvivesCall([](void* step) { (*static_cast<Call*>(step))(); }, &call)) ReportFailedCall(text);
}

/// Releases a COM object, if there is one, and clears the pointer.
template <class Interface>
void GuardedRelease(Interface*& pointer, const char* text) {
    if (Interface* object = std::exchange(pointer, nullptr)) GuardedCall(text, [=] { object->Release(); });
}
