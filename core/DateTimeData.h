#pragma once
// Calendar fields of one instant in the device's local time.

/// All fields are plain calendar numbers: the full year, month 1 to 12, day 1 to 31, hour 0 to 23,
/// minute 0 to 59, second 0 to 60 (a leap second).
struct DateTimeData {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const DateTimeData&) const = default;
};
