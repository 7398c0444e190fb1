#pragma once

#include <QString>

// The look every window of the program shares: one style sheet, applied once to the application.
class TdmSupport {
public:
    // The application's style sheet (colours of grids, tabs, tool bars and headings).
    static QString StyleSheet();
};
