#pragma once

// Inside the Qt backend: a one-line entry as screen readers meet it.

class QLineEdit;

// Screen readers meet the entry through the launcher's own object, which reads its text whole.
void ServeEditToScreenReaders(QLineEdit& line);
