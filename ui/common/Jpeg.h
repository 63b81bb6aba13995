// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a JPEG image with three colour components. Bad or truncated data, and any warning
// of the decoder about damaged data, give a null image and the decoder's message in *error;
// the process goes on.
QImage DecodeJpeg(const QByteArray& data, QString* error);
