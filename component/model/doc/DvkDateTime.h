// Date-times of the model: days since 1899-12-30 with the time of day as fraction (local time).
#pragma once

using TDateTime = double;

// The current local date and time.
TDateTime DvkNow();
