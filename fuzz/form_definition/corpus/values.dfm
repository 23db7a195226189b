object f: TForm
  Caption = 'a'#13#10'b' + 'c'
  Items.Strings = (
    'x'
    ((1 2) 3))
  Columns = <
    item
      Width = $7FFFFFFF
    end>
  Glyph.Data = {0A0B0C}
  Anchors = [akLeft, akTop]
  Tag = -9223372036854775808
  Left = 1.5e308
end
