inherited frmGltOptTest: TfrmGltOptTest
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 8
        Caption = '凭证日期'
      end
      object sp01: TSelectPanel
        Left = 8
        Top = 24
        Width = 320
        Height = 45
        Caption = '凭证日期'
        Style = sp_Range
        TabOrder = 0
      end
      object lbl02: TLabel
        Left = 8
        Top = 80
        Caption = '截止日期'
      end
      object edDate02: TMaskEdit
        Left = 80
        Top = 76
        Width = 85
        Height = 21
        TabOrder = 1
      end
      object lbl03: TLabel
        Left = 8
        Top = 108
        Caption = '会计年月'
      end
      object meYm03: TMaskEdit
        Left = 80
        Top = 104
        Width = 60
        Height = 21
        TabOrder = 2
      end
      object lbl04: TLabel
        Left = 8
        Top = 136
        Caption = '制表人'
      end
      object ed04: TEdit
        Left = 80
        Top = 132
        Width = 120
        Height = 21
        TabOrder = 3
      end
    end
  end
end
