// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/ui/RecordEditorWindow.h"

namespace velmora::refdata
{

/// The editor of the redox couples.
class frmDBRedox : public RecordEditorWindow
{
    Q_OBJECT
public:
    explicit frmDBRedox(FileSystem& fileSystem = systemFileSystem());
};

} // namespace velmora::refdata
