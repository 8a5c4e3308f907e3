// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

#include "Unprivileged.h"

namespace entiform {

// The encoder and the wrappers on QStrings.
QString encoded(const QString& text, std::int16_t radix, bool lineBreaks);
QString wrapped(const QString& encoded, std::int16_t item, std::int16_t radix);

// Empty when both are equal, else where and how they differ (short enough for a message).
QString difference(const QString& actual, const QString& expected);
QString difference(const QByteArray& actual, const QByteArray& expected);

QByteArray fileBytes(const QString& path);
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// Accepts every message box that comes up while it lives and keeps their texts.
class ModalCloser : public QObject {
    Q_OBJECT
public:
    ModalCloser();
    const QStringList& texts() const;

private:
    void closeActiveModal();

    QTimer m_timer;
    QStringList m_texts;
};

// Makes a folder the current one for its lifetime.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    bool ok() const;

private:
    QString m_previous;
    bool m_ok;
};

} // namespace entiform
