// Everything of the WordprocessingML binding: include this to load and walk a part.
#pragma once

#include "component/docx/wml/WmlBlocks.h"
#include "component/docx/wml/WmlContent.h"
#include "component/docx/wml/WmlDocument.h"
#include "component/docx/wml/WmlNumbering.h"
#include "component/docx/wml/WmlPicture.h"
#include "component/docx/wml/WmlStyles.h"
