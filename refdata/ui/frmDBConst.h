// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/ui/RecordEditorWindow.h"

namespace velmora::refdata
{

/// The editor of the fundamental physical constants.
class frmDBConst : public RecordEditorWindow
{
    Q_OBJECT
public:
    explicit frmDBConst(FileSystem& fileSystem = systemFileSystem());
};

} // namespace velmora::refdata
