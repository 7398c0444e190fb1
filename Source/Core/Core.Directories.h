// The application and data folders. Each is created, with missing parents, whenever it is asked for.
#pragma once

#include <QString>

// The user's roaming application-data folder: $XDG_DATA_HOME, else ~/.local/share; empty when neither
// can be found (the folders below are then relative to the working folder).
QString RoamingAppDataFolder();

// "Quillstat" inside the roaming folder. Raises EFileError when it cannot be created.
QString ApplicationFolder();

// "Data" inside the application folder. Raises EFileError when it cannot be created.
QString DataFolder();
