// The ground floor of the document model in one include.
#pragma once

#include "component/model/core/DvkErrorManager.h"
#include "component/model/core/DvkFiles.h"
#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkIntegerList.h"
#include "component/model/core/DvkListStack.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkParameters.h"
#include "component/model/core/DvkSet.h"
#include "component/model/core/DvkText.h"
