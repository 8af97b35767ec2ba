// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

/// The child called `name` of a control-tree JSON node (as --dump writes it);
/// an empty object, and a test failure, when there is none.
inline QJsonObject TreeChild(const QJsonObject& parent, const char* name) {
    for (const QJsonValue& v : parent[QStringLiteral("children")].toArray())
        if (v.toObject()[QStringLiteral("name")].toString() == QLatin1String(name))
            return v.toObject();
    ADD_FAILURE() << "no child " << name;
    return {};
}
