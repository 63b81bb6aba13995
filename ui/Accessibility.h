// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "urn/SampleRun.h"

class QWidget;

// What assistive technology, a screen reader for one, learns about the pictures: a name, and
// in words what is drawn, since the balls themselves cannot be read out.

// The simulation pictures are presented as pictures, not as empty panels, and the size lists
// keep their names. Call once after the application object exists.
void InstallAccessibility();

// A simulation page's picture: its name, and that nothing is drawn yet.
void DescribeEmptySample(QWidget& picture);

// After a run: the sample size, the kind of draw and the six counts in colour order.
void DescribeSample(QWidget& picture, SampleKind kind, const RunResult& result);

// The program picture on the splash and the info page.
void DescribeProgramPicture(QWidget& picture);
