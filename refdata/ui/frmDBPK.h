// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/ui/RecordEditorWindow.h"

namespace velmora::refdata
{

/// The editor of the acid-base pairs.
class frmDBPK : public RecordEditorWindow
{
    Q_OBJECT
public:
    explicit frmDBPK(FileSystem& fileSystem = systemFileSystem());
};

} // namespace velmora::refdata
