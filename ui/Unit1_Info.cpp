#include "ui/Unit1.h"

void TForm1::BuildInfoPage(QWidget*) {}
