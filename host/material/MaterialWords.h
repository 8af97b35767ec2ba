// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The packer's findings about a material said in Polish for the page, the
/// check itself unchanged: the findings an item of one's own can meet; any
/// other stays as the packer says it.
class MaterialWords {
public:
    static QString Polish(const QString& finding);
};
