#pragma once

#include "engine_link/Refusal.h"

/// Gives back `element`, which a new-expression made. When the host refused it (NULL), the refusal is
/// reported as the failure of `operation`, so that callers need only test for NULL.
template <class Element>
Element* ReportedNew(Element* element, const char* operation) {
    if (!element) ReportMemoryRefused({sizeof(Element), "new"}, operation);
    return element;
}
