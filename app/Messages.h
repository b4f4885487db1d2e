// What a user reads when something fails: the core raises short English texts (and a few
// Czech ones), which stay as they are in its files and in the batch runner; every front end
// shows them through this one table of Czech sentences, keeping the original as details.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Utilities.h"

namespace ornavel {

struct TUserMessage {
  std::string text;     // Czech, UTF-8: what happened and what to do
  std::string details;  // the original text; empty when the text is the original itself
};

// What the front end knows beyond the error's text.
struct TMessageContext {
  // How many birds the user asked for, when the error ends an adding of birds.
  std::optional<int32_t> requestedBirds;
};

// An error a front end raises with a text already written for the user; shown as it is.
class TUserError : public Error {
 public:
  explicit TUserError(const std::string& text, std::string details = {})
      : Error(text), details_(std::move(details)) {}
  explicit TUserError(const TUserMessage& message) : TUserError(message.text, message.details) {}
  const std::string& Details() const { return details_; }

 private:
  std::string details_;
};

// The message for an error: its type first (memory, cancellation, map size, recording folder,
// a front end's own text), then its text.
TUserMessage UserMessage(const std::exception& error, const TMessageContext& context = {});
// The message for a text the core raised. An unknown text gives UnknownErrorText(), never the
// English text itself.
TUserMessage UserMessage(std::string_view coreText, const TMessageContext& context = {});

// The sentence for an error the table does not know.
std::string_view UnknownErrorText();

// The sentences also shown by the dialogs that check the same things before the core does.
std::string MapSizeMessage(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);
std::string RecordingFolderUsedMessage(const std::string& folder, const std::string& file);

// A whole number as Czech writes it: groups of three digits with a no-break space.
std::string CzechNumber(int64_t value);

}  // namespace ornavel
