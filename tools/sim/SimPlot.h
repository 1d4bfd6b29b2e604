#pragma once
// The picture of a simulation: coins over time for a few seeds beside the return per cannon with its
// 95 % interval, drawn with Cairo into a PNG file.

#include <string>

class SimReport;

/// Draws `report` into `file`; false when the file cannot be written.
bool drawSimPlot(const SimReport& report, const std::string& title, const std::string& file);
